#pragma once

class QWidget;

namespace user_interface {

// Keeps the fixed texts of `page` in the interface's language: when the language changes
// (and the page is pinned to none), every text it shows that is a row of a string table
// in the language left (labels, buttons, field hints, drop-down items, tab titles) takes
// that row in the new one, and its painted lists are drawn again (their rows read the
// tables as they paint). A page whose texts are built from pieces sets those itself on
// the change; this covers the rest, so a page left open across a switch is never half
// in the old language. Lives as long as the page.
void followLanguage(QWidget* page);

}  // namespace user_interface
