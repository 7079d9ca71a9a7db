/*
 * Gives the ticket forms their shared helpers: they turn model lists into picker items, build
 * fields and section titles, and change a field found by its object name. setItems and setRequired
 * first compare the wanted value with the one the field has, then copy its params, change one
 * entry and set them back. Calling them after each state change is therefore cheap, and a field
 * that does not exist is passed over silently.
 */
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"

#include "foundation/nav/navigator.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/main_navigator.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard::ticket_form {

namespace {

// Serves the models that have a plain id and name; core::IdName needs its own version for its
// checked id and its two extra names.
template <class List>
user_interface::PickerItems simpleItems(const List& list) {
    user_interface::PickerItems out;
    for (const auto& item : list) out << user_interface::PickerItem::idName(item.id, item.name);
    return out;
}

// Order counts: the same choices in another order are different lists.
bool sameItems(const user_interface::PickerItems& a, const user_interface::PickerItems& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].name != b[i].name) return false;
    return true;
}

}  // namespace

// The id can hold other kinds of value, so its type is tested before as_int64 reads it.
user_interface::PickerItems itemsOf(const std::vector<core::IdName>& list) {
    user_interface::PickerItems out;
    for (const auto& item : list)
        if (item.id.is_int64())
            out << user_interface::PickerItem::idName(qlonglong(item.id.as_int64()), item.name,
                                                      item.nameEn, item.nameVi);
    return out;
}
user_interface::PickerItems itemsOf(const std::vector<core::TypeModel>& list) {
    return simpleItems(list);
}
user_interface::PickerItems itemsOf(const std::vector<core::Priority>& list) {
    return simpleItems(list);
}
user_interface::PickerItems itemsOf(const std::vector<core::Status>& list) {
    return simpleItems(list);
}

// In Qt's format MM is the month, mm the minutes and HH the 24-hour clock, so seven past two in
// the afternoon ends in 14:07. Seconds are dropped.
QString momentText(const std::optional<QDateTime>& moment) {
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// An empty list holds nothing, so a choice checked before its options have arrived is not found.
bool holds(const user_interface::PickerItems& items, qint64 id) {
    for (const auto& item : items)
        if (item.id.toLongLong() == id) return true;
    return false;
}

QStringList pathsOf(const QList<QFileInfo>& files) {
    QStringList out;
    for (const auto& f : files) out << f.filePath();
    return out;
}

Field* formField(const QString& name, FieldType type, const QString& label, const QString& hint,
                 QWidget* parent) {
    Field::Params p;
    p.type = type;
    p.label = label;
    p.hint = hint;
    auto* f = new Field(std::move(p), nullptr, parent);
    // The lookups in setItems, setRequired and the forms go by this name, so it must be unique
    // within a form.
    f->setObjectName(name);
    return f;
}

QLabel* sectionHeader(const QString& title, QWidget* parent) {
    auto* l = new QLabel(title, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(user_interface::interFont(user_interface::sy(20), 700));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white;"));
    l->setMinimumHeight(int(user_interface::sy(44)));
    return l;
}

void setItems(QWidget* root, const QString& name, user_interface::PickerItems items) {
    auto* f = root->findChild<Field*>(name);
    if (!f || sameItems(f->params().items, items)) return;
    auto p = f->params();
    p.items = std::move(items);  // the initial choice stays as given: it is read only once
    f->setParams(std::move(p));
}

// requiredError is optional, and unset is not the same as false. The first call with false
// therefore still goes through and marks the field as required without an error.
void setRequired(QWidget* root, const QString& name, bool failing) {
    auto* f = root->findChild<Field*>(name);
    if (!f || f->params().requiredError == std::optional<bool>(failing)) return;
    auto p = f->params();
    p.requiredError = failing;
    f->setParams(std::move(p));
}

// text points to a member of the strings class, so the caller names a message without having a
// language at hand; the string is read here from the navigator's localization.
void toastOutcome(bool success, QString user_interface::DashboardStrings::*text) {
    const auto* navigator = user_interface::mainNavigator();
    user_interface::MyToast::show(
        ModuleLocalization::of(navigator).*text,
        success ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
}

}  // namespace dashboard::ticket_form
