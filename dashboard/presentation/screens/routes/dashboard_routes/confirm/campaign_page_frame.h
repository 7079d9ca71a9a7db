#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "dashboard/data/models/user_store.h"

class QVBoxLayout;

namespace dashboard {

// The frame of the campaign approval pages: the red background picture, the dashboard's
// title bar with its back button, and a scrolling column for the body.
QVBoxLayout* campaignPageFrame(QWidget* page, const QString& title);

// "Vietnamese text" when the interface speaks Vietnamese, else the English one.
QString viEn(const QWidget* context, const char* vietnamese, const char* english);

// The yellow approval question with "Không" / "Có"; "Có" runs `onYes`.
void askApproval(QWidget* context, const QString& question, std::function<void()> onYes);

// The toast after an approval or exception call: "Thành công", the server's refusal
// (`failedText` when it gives no words), or for a call without an answer `failedText`
// and the failure. True when an answer came.
bool toastApprovalAnswer(const std::optional<TranfersAgent>& answer, const QString& failure,
                         const QString& failedText, const QString& successText);

}  // namespace dashboard
