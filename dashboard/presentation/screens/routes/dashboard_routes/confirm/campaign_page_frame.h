#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace dashboard {

// The frame of the campaign approval pages: the red background picture, the dashboard's
// title bar with its back button, and a scrolling column for the body.
QVBoxLayout* campaignPageFrame(QWidget* page, const QString& title);

// "Vietnamese text" when the interface speaks Vietnamese, else the English one.
QString viEn(const QWidget* context, const char* vietnamese, const char* english);

}  // namespace dashboard
