#pragma once

// The building blocks of the per-module string tables: each table is a plain struct of
// QString rows with one English and one Vietnamese instance, and a row list through which
// code can walk all rows of a table without naming them.

#include <QObject>
#include <QString>
#include <QStringList>
#include <span>

#include "user_interface/presentation/localization/language.h"

namespace user_interface {

template <class Table>
struct StringsRow {
    const char* key;
    QString Table::*member;
};

// Copies the rows that `table` leaves empty from `fallback`.
template <class Table>
Table fillEmptyRows(Table table, const Table& fallback) {
    for (const auto& row : Table::rows()) {
        if ((table.*row.member).isEmpty()) table.*row.member = fallback.*row.member;
    }
    return table;
}

// How a view finds the table of its language: the language pinned on the nearest
// ancestor, else the process-wide language (see `languageOf`).
template <class Table>
struct LocalizationFacade {
    static const Table& of(const QObject* context = nullptr) {
        return Table::forLanguage(languageOf(context));
    }
    static const Table& forLanguage(Language language) { return Table::forLanguage(language); }
    // The table of a locale name; throws for a language other than Vietnamese or English.
    static const Table& lookup(const QString& locale) {
        return Table::forLanguage(languageForLocale(locale, Table::kLookupName));
    }
};

}  // namespace user_interface

#define PELM_STRINGS_MEMBER(key) QString key;

// Declares the rows of a table and its two instances; goes inside the struct.
#define PELM_STRINGS_TABLE(Type, LIST) PELM_STRINGS_TABLE_NAMED(Type, LIST, "ModuleLocalizationImp")

// The same, naming the table in the error of a failed lookup.
#define PELM_STRINGS_TABLE_NAMED(Type, LIST, lookupName)                                  \
    static constexpr const char* kLookupName = lookupName;                                \
    ::user_interface::Language tableLanguage = ::user_interface::Language::en;            \
    LIST(PELM_STRINGS_MEMBER)                                                             \
                                                                                          \
    bool isVietnamese() const { return tableLanguage == ::user_interface::Language::vi; } \
    static const Type& en();                                                              \
    /* Vietnamese, rows still waiting for their Vietnamese showing the English text. */   \
    static const Type& vi();                                                              \
    static const Type& forLanguage(::user_interface::Language l) {                        \
        return l == ::user_interface::Language::vi ? vi() : en();                         \
    }                                                                                     \
    /* The Vietnamese rows exactly as written, empty where still waiting. */              \
    static const Type& vietnameseAsWritten();                                             \
    /* Keys of the rows whose Vietnamese is still waiting. */                             \
    static const QStringList& pendingVietnamese();                                        \
    static std::span<const ::user_interface::StringsRow<Type>> rows();

#define PELM_STRINGS_ROW_ENTRY(key) ::user_interface::StringsRow<Self>{#key, &Self::key},

// Defines what PELM_STRINGS_TABLE declares, from two functions that build the English and
// the Vietnamese instance and the list of rows waiting for their Vietnamese.
#define PELM_STRINGS_TABLE_DEFINE(Type, LIST, makeEnglish, makeVietnamese, pending)             \
    std::span<const ::user_interface::StringsRow<Type>> Type::rows() {                          \
        using Self = Type;                                                                      \
        static const ::user_interface::StringsRow<Type> all[] = {LIST(PELM_STRINGS_ROW_ENTRY)}; \
        return all;                                                                             \
    }                                                                                           \
    const Type& Type::en() {                                                                    \
        static const Type table = makeEnglish();                                                \
        return table;                                                                           \
    }                                                                                           \
    const Type& Type::vietnameseAsWritten() {                                                   \
        static const Type table = makeVietnamese();                                             \
        return table;                                                                           \
    }                                                                                           \
    const Type& Type::vi() {                                                                    \
        static const Type table = ::user_interface::fillEmptyRows(vietnameseAsWritten(), en()); \
        return table;                                                                           \
    }                                                                                           \
    const QStringList& Type::pendingVietnamese() { return pending; }
