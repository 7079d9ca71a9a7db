#include "calling/presentation/blocs/contacts_bloc.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"
#include "foundation/text/diacritics.h"
#include "foundation/text/fuzzy_matcher.h"

namespace calling {

using Kind = ContactsState::Kind;

const Contact* ContactsState::findByNumber(const QString& number) const {
    if (number.isEmpty()) return nullptr;
    for (const Contact& c : contactList)
        if (c.sipAlias == number || c.mobileNumber == number) return &c;
    return nullptr;
}

ContactsBloc::ContactsBloc(CallingRepository& repository, std::function<QString()> otherGroupName,
                           QObject* parent)
    : PersistedBloc(ContactsState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _otherGroupName(std::move(otherGroupName)) {
    on(&ContactsBloc::_reset);
    on(&ContactsBloc::_getContacts);
    on(&ContactsBloc::_searchContacts);
}

QString ContactsBloc::_otherName() const {
    return _otherGroupName ? _otherGroupName() : QStringLiteral("Other");
}

ContactMap ContactsBloc::toMap(const QList<Contact>& contacts, const QString& otherGroupName) {
    ContactMap map;
    QHash<QString, qsizetype> index;
    for (const Contact& c : contacts) {
        const QString name = c.groups.empty() ? otherGroupName : c.groups.front().name;
        auto it = index.find(name);
        if (it == index.end()) {
            it = index.insert(name, map.size());
            map.append({name, {}});
        }
        map[*it].second.append(c);
    }
    for (auto& [name, list] : map) {
        // Each name lower-cased once, not at every comparison.
        std::vector<std::pair<QString, qsizetype>> keys;
        keys.reserve(std::size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) keys.emplace_back(list[i].name.toLower(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<Contact> sorted;
        sorted.reserve(list.size());
        for (const auto& key : keys) sorted.append(std::move(list[key.second]));
        list = std::move(sorted);
    }
    return map;
}

ContactMap ContactsBloc::searchedMap(const QList<Contact>& contacts, const QString& keyword,
                                     const QString& otherGroupName) {
    const QString pattern = foundation::removeDiacritics(keyword.trimmed());
    const QList<Contact> found = foundation::fuzzyFilter<Contact>(
        contacts, pattern,
        {[](const Contact& c) { return c.name; }, [](const Contact& c) { return c.extension; },
         [](const Contact& c) { return c.mobileNumber; }});
    return toMap(found, otherGroupName);
}

namespace {

boost::json::array writeContacts(const QList<Contact>& contacts) {
    boost::json::array a;
    a.reserve(std::size_t(contacts.size()));
    for (const Contact& c : contacts) a.push_back(foundation::json::encode(c));
    return a;
}

QList<Contact> readContacts(const boost::json::value& v) {
    const auto* a = v.if_array();
    if (!a) throw std::runtime_error("not an array");
    QList<Contact> out;
    out.reserve(qsizetype(a->size()));
    for (const auto& e : *a) out.append(foundation::json::decode<Contact>(e));
    return out;
}

}  // namespace

std::optional<ContactsState> ContactsBloc::fromJson(const boost::json::value& json) {
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    const auto* list = o->if_contains("contactList");
    const auto* map = o->if_contains("contactMap");
    if (!list || !map || !map->is_object()) return std::nullopt;
    ContactsState s;
    s.kind = Kind::ContactsLoaded;
    s.contactList = readContacts(*list);
    for (const auto& kv : map->as_object()) {
        const QString name = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        s.contactMap.append({name, readContacts(kv.value())});
    }
    return s;
}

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
        const QByteArray key = name.toUtf8();
        map[boost::json::string_view(key.constData(), std::size_t(key.size()))] =
            writeContacts(list);
    }
    o["contactMap"] = std::move(map);
    return o;
}

void ContactsBloc::_reset(ResetContactsEvent) {
    _loads.invalidate();
    _searches.invalidate();
    emit(ContactsState{});
}

QCoro::Task<> ContactsBloc::_getContacts(GetContactsEvent) {
    const auto alive = guard();
    const auto session = sessionTicket();
    const auto ticket = _loads.next(this);
    {
        ContactsState loading = state();
        loading.kind = Kind::ContactsLoading;
        loading.error.clear();
        emit(std::move(loading));
    }
    std::vector<Contact> received;
    std::exception_ptr failure;
    try {
        received = co_await _repository.getContactList();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !session || !ticket) co_return;
    if (failure) {
        ContactsState next = state();
        next.kind = Kind::ContactsError;
        next.error = core::failureText(failure);
        emit(std::move(next));
        co_return;
    }
    QList<Contact> list;
    list.reserve(qsizetype(received.size()));
    for (Contact& c : received) list.append(std::move(c));
    ContactMap map = co_await QtConcurrent::run(&ContactsBloc::toMap, list, _otherName());
    if (!alive || !session || !ticket) co_return;
    _searches.invalidate();  // a search of the old list is of no use now
    ContactsState next = state();
    next.kind = Kind::ContactsLoaded;
    next.error.clear();
    next.contactMap = std::move(map);
    next.contactList = std::move(list);
    emit(std::move(next));
}

QCoro::Task<> ContactsBloc::_searchContacts(SearchContactsEvent event) {
    const auto alive = guard();
    const auto ticket = _searches.next(this);
    if (event.keyword.isEmpty()) {
        ContactsState cleared = state();
        cleared.kind = Kind::ContactsLoaded;
        cleared.searchedContactMap = {};
        cleared.error.clear();
        emit(std::move(cleared));
        co_return;
    }
    if (state().contactList.isEmpty()) co_return;
    {
        ContactsState searching = state();
        searching.kind = Kind::ContactsSearching;
        searching.error.clear();
        emit(std::move(searching));
    }
    ContactMap found = co_await QtConcurrent::run(&ContactsBloc::searchedMap, state().contactList,
                                                  event.keyword, _otherName());
    if (!alive || !ticket) co_return;
    ContactsState next = state();
    next.kind = Kind::ContactsSearched;
    next.searchedContactMap = std::move(found);
    emit(std::move(next));
}

}  // namespace calling

#include "moc_contacts_bloc.cpp"
