/*
 * Loads the phonebook, searches it, groups it for display, and converts it to and from JSON. The
 * event handlers pass loading and searching to the paged-list base; `_fetchPage` then gets
 * contacts from the repository or from the current state and groups them on a worker thread, and
 * `_onPage` moves the groups into the next state. A search reads only contacts already loaded, so
 * loading has to come first.
 */
#include "calling/presentation/blocs/contacts_bloc.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "foundation/json/codec.h"
#include "foundation/text/diacritics.h"
#include "foundation/text/fuzzy_matcher.h"

namespace calling {

using Kind = ContactsState::Kind;

// Compares exact text and returns the first match in list order. The pointer refers into
// `contactList`, so it is valid only while that list is alive and unchanged. An empty number is
// refused because it would match a contact that lacks an alias or a mobile number.
const Contact* ContactsState::findByNumber(const QString& number) const {
    if (number.isEmpty()) return nullptr;
    for (const Contact& c : contactList)
        if (c.sipAlias == number || c.mobileNumber == number) return &c;
    return nullptr;
}

// Concurrent handling lets the handler of a newer keyword start while an older one is still
// waiting.
ContactsBloc::ContactsBloc(CallingRepository& repository, std::function<QString()> otherGroupName,
                           QObject* parent)
    : ContactsPagedList(ContactsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _otherGroupName(std::move(otherGroupName)) {
    on(&ContactsBloc::_reset);
    on(&ContactsBloc::_getContacts);
    on(&ContactsBloc::_searchContacts);
}

QString ContactsBloc::_otherName() const {
    return _otherGroupName ? _otherGroupName() : QStringLiteral("Other");
}

namespace {

template <class Contacts>
ContactMap grouped(const Contacts& contacts, const QString& otherGroupName) {
    // Groups appear in the order they are first met, and `index` maps a group's name to its
    // position in `map`. Groups are joined by name, not by id.
    ContactMap map;
    QHash<QString, qsizetype> index;
    for (const Contact& c : contacts) {
        // Only the first group counts, so a contact in several groups is listed once.
        const QString name = c.groups.empty() ? otherGroupName : c.groups.front().name;
        auto it = index.find(name);
        if (it == index.end()) {
            it = index.insert(name, map.size());
            map.append({name, {}});
        }
        map[*it].second.append(c);
    }
    // Sorts positions instead of contacts. For "binh", "An", "BINH" the keys are (binh, 0), (an,
    // 1), (binh, 2), which gives An, binh, BINH; the stable sort keeps equal names in their
    // earlier order.
    for (auto& [name, list] : map) {
        // Each name lower-cased once, not at every comparison.
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(std::size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) keys.emplace_back(list[i].name.toLower(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<Contact> sorted;
        sorted.reserve(list.size());
        // Each position occurs once in `keys`, so no contact is moved from twice.
        for (const auto& key : keys) sorted.append(std::move(list[key.second]));
        list = std::move(sorted);
    }
    return map;
}

}  // namespace

ContactMap ContactsBloc::toMap(const QList<Contact>& contacts, const QString& otherGroupName) {
    return grouped(contacts, otherGroupName);
}

namespace {

// Matches the name, extension and mobile number. The SIP alias is not searched, although
// `findByNumber` does compare it.
QList<Contact> found(const QList<Contact>& contacts, const QString& keyword) {
    const QString pattern = foundation::removeDiacritics(keyword.trimmed());
    return foundation::fuzzyFilter<Contact>(
        contacts, pattern,
        {[](const Contact& c) { return c.name; }, [](const Contact& c) { return c.extension; },
         [](const Contact& c) { return c.mobileNumber; }});
}

}  // namespace

ContactMap ContactsBloc::searchedMap(const QList<Contact>& contacts, const QString& keyword,
                                     const QString& otherGroupName) {
    return toMap(found(contacts, keyword), otherGroupName);
}

namespace {

boost::json::array writeContacts(const QList<Contact>& contacts) {
    boost::json::array a;
    a.reserve(std::size_t(contacts.size()));
    for (const Contact& c : contacts) a.push_back(foundation::json::encode(c));
    return a;
}

// Throws when the value is not an array, and does not catch a failure to decode a single contact,
// so one bad entry fails the whole list.
QList<Contact> readContacts(const boost::json::value& v) {
    const auto* a = v.if_array();
    if (!a) throw std::runtime_error("not an array");
    QList<Contact> out;
    out.reserve(qsizetype(a->size()));
    for (const auto& e : *a) out.append(foundation::json::decode<Contact>(e));
    return out;
}

}  // namespace

// A wrong outer shape gives nullopt, while a bad list inside it throws. The restored state is
// always ContactsLoaded with the search fields at their defaults, since `toJson` does not write
// them.
std::optional<ContactsState> ContactsBloc::fromJson(const boost::json::value& json) {
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    const auto* list = o->if_contains("contactList");
    const auto* map = o->if_contains("contactMap");
    if (!list || !map || !map->is_object()) return std::nullopt;
    ContactsState s;
    s.kind = Kind::ContactsLoaded;
    s.contactList = readContacts(*list);
    // The object keeps insertion order, so the groups return in the order in which they were
    // saved.
    for (const auto& kv : map->as_object()) {
        const QString name = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        s.contactMap.append({name, readContacts(kv.value())});
    }
    return s;
}

// True for the initial, loaded and searched kinds only; any other kind counts as unsettled.
bool ContactsBloc::isSettled(const ContactsState& s) {
    using Kind = ContactsState::Kind;
    return s.kind == Kind::ContactsInitial || s.kind == Kind::ContactsLoaded ||
           s.kind == Kind::ContactsSearched;
}

boost::json::value ContactsBloc::toJson(const ContactsState& s) {
    boost::json::object o;
    o["contactList"] = writeContacts(s.contactList);
    boost::json::object map;
    for (const auto& [name, list] : s.contactMap) {
        // The string_view in the next statement points into this array, so it needs a name to stay
        // alive until the key has been copied into the object.
        const QByteArray key = name.toUtf8();
        map[boost::json::string_view(key.constData(), std::size_t(key.size()))] =
            writeContacts(list);
    }
    o["contactMap"] = std::move(map);
    return o;
}

void ContactsBloc::_reset(ResetContactsEvent) { _resetList(); }

QCoro::Task<> ContactsBloc::_getContacts(GetContactsEvent) {
    co_await _pageAt(PhonebookList::kFirstPage);
}

// The empty keyword is handled before the check for an empty phonebook, so a search can be ended
// even when no contacts are loaded.
QCoro::Task<> ContactsBloc::_searchContacts(SearchContactsEvent event) {
    if (event.keyword.isEmpty()) {
        // The search ends in the list's own state, its result emptied.
        _dropSearch();
        ContactsState cleared = _with<PhonebookList::Loaded>();
        cleared.searchedContactMap = {};
        cleared.searchedContactList = {};
        cleared.searchPage = 0;
        cleared.searchHasReachedMax = false;
        emit(std::move(cleared));
        co_return;
    }
    // With nothing loaded the search is dropped, not queued for when the contacts arrive.
    if (state().contactList.isEmpty()) co_return;
    co_await _searchList(event.keyword, true);
}

// The phonebook comes whole; both roads group off the UI thread. Nothing of
// this holder is touched after the first wait (it may be gone by then).
QCoro::Task<ContactsPage> ContactsBloc::_fetchPage(int, QString keyword,
                                                   user_interface::PageRoad road) {
    // Read before any wait, because it uses this holder and its callback; the workers receive the
    // finished text.
    const QString other = _otherName();
    if (road == user_interface::PageRoad::search) {
        // QtConcurrent::run copies its arguments, so the worker reads its own snapshot of the list
        // even if the state changes meanwhile. QList shares its data, which keeps that copy cheap.
        QFuture<ContactsPage> search = QtConcurrent::run(
            [](const QList<Contact>& contacts, const QString& keyword, const QString& other) {
                const QList<Contact> hits = found(contacts, keyword);
                ContactsPage page;
                page.groups = grouped(hits, other);
                page.data.emplace(hits.begin(), hits.end());
                return page;
            },
            state().contactList, std::move(keyword), other);
        // A result lands on a later turn of the event loop, never inside the
        // handler that asked for it: keywords typed in a row all start (and
        // supersede each other) before the first result can land.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return co_await search;
    }
    // The last use of this holder: the answer lands in a local of the coroutine, and the worker
    // below gets only values.
    std::vector<Contact> received = co_await _repository.getContactList();
    co_return co_await QtConcurrent::run(
        [](std::vector<Contact> contacts, const QString& other) {
            // The groups are built first, because moving `contacts` into the page empties it.
            ContactsPage page;
            page.groups = grouped(contacts, other);
            page.data = std::move(contacts);
            return page;
        },
        std::move(received), other);
}

// A search fills only its own map and leaves `contactMap` alone, so the full phonebook is still
// there when the search ends.
void ContactsBloc::_onPage(ContactsState& next, ContactsPage& answer,
                           user_interface::PageRoad road) {
    if (road == user_interface::PageRoad::search)
        next.searchedContactMap = std::move(answer.groups);
    else
        next.contactMap = std::move(answer.groups);
}

}  // namespace calling

#include "moc_contacts_bloc.cpp"
