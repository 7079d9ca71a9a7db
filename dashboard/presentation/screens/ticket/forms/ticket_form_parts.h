#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/type_model.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QWidget;

namespace dashboard::ticket_form {

using Field = user_interface::NormalTextFieldCsView;
using FieldType = user_interface::NormalTextFieldType1;

// The choices of an option list (ids that are not integers are left out).
user_interface::PickerItems itemsOf(const std::vector<core::IdName>& list);
user_interface::PickerItems itemsOf(const std::vector<core::TypeModel>& list);
user_interface::PickerItems itemsOf(const std::vector<core::Priority>& list);
user_interface::PickerItems itemsOf(const std::vector<core::Status>& list);

// A moment as the server takes it: "yyyy-MM-dd HH:mm" in local time, "" for none.
QString momentText(const std::optional<QDateTime>& moment);

// Whether `items` offer the choice `id`.
bool holds(const user_interface::PickerItems& items, qint64 id);

// The local paths of the picker's files.
QStringList pathsOf(const QList<QFileInfo>& files);

// A form field named `name` (its object name) of the ticket forms.
Field* formField(const QString& name, FieldType type, const QString& label, const QString& hint,
                 QWidget* parent);

// The bold centred title of a form section.
QLabel* sectionHeader(const QString& title, QWidget* parent);

// Shows `items` in the field of `name` under `root` when they differ from its current
// ones; the field's choice stays.
void setItems(QWidget* root, const QString& name, user_interface::PickerItems items);

// Marks the field as required, red when `failing`.
void setRequired(QWidget* root, const QString& name, bool failing);

// The toast of an outcome, worded in the main navigator's language (the form may have
// closed by then).
void toastOutcome(bool success, QString user_interface::DashboardStrings::*text);

}  // namespace dashboard::ticket_form
