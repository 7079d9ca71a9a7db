#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace user_interface {

// One entry of the kit's pickers (drop-downs and search selectors). Pickers know two
// kinds of record: the generic id-name item, and a user who can be added to a chat
// (whose id is the user's id); any other record is shown by its text form.
struct PickerItem {
    enum class Kind { idName, chatUser, other };

    Kind kind = Kind::idName;
    QVariant id;  // a number or a text, as the records' ids are
    QString name;
    QString nameEn;    // id-name items only
    QString nameVi;    // id-name items only
    QString username;  // chat users only
    QString text;      // text form of an `other` record

    static PickerItem idName(QVariant id, QString name, QString nameEn = {}, QString nameVi = {}) {
        PickerItem item;
        item.id = std::move(id);
        item.name = std::move(name);
        item.nameEn = std::move(nameEn);
        item.nameVi = std::move(nameVi);
        return item;
    }
    static PickerItem chatUser(int idUser, QString name, QString username = {}) {
        PickerItem item;
        item.kind = Kind::chatUser;
        item.id = idUser;
        item.name = std::move(name);
        item.username = std::move(username);
        return item;
    }

    bool hasLanguageNames() const {
        return kind == Kind::idName && !nameVi.isEmpty() && !nameEn.isEmpty();
    }
    // The label of an id-name item in the interface language, when it has both names.
    QString languageName(bool vietnamese) const { return vietnamese ? nameVi : nameEn; }
    // Text form: what a chosen item contributes where choices are joined by ", ".
    // An id-name item without a name reads as one of its language names.
    QString textForm() const {
        if (kind == Kind::other) return text;
        if (!name.isEmpty() || kind != Kind::idName) return name;
        return !nameVi.isEmpty() ? nameVi : nameEn;
    }
    // The id as a whole number (pickers that report integer ids); 0 when it is none.
    int intId() const { return id.toInt(); }
    QString idText() const { return id.toString(); }

    bool operator==(const PickerItem& o) const {
        return kind == o.kind && id == o.id && name == o.name && nameEn == o.nameEn &&
               nameVi == o.nameVi && username == o.username && text == o.text;
    }
};

using PickerItems = QList<PickerItem>;

}  // namespace user_interface
