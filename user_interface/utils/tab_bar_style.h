#pragma once

class QTabBar;

namespace user_interface {

struct Scale;

// Gives a tab strip the kit's look in place of the system's grey tabs: flat, the labels
// whole, the chosen one in the brand colour over a brand line.
void styleTabBar(QTabBar* tabs, const Scale& scale);

}  // namespace user_interface
