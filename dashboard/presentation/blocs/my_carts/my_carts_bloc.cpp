/*
 * Keeps saved cart lines per user and server, and applies saves, replacements, removals and resets
 * to them. Each handler that edits lines copies the whole map out of the current state, changes
 * the list under the user's key and emits the copy, so a published state is not altered in place.
 * The handlers do not await, so no other event can come between reading the state and emitting the
 * next.
 */
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"

#include <algorithm>
#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace dashboard {

const CartsByKey& cartsOf(const MyCartsState& state) {
    return std::visit([](const auto& s) -> const CartsByKey& { return s.carts; }, state);
}

MyCartsBloc::MyCartsBloc(core::DomainSource domain, QObject* parent)
    : PersistedBloc(MyCartsInitial{}, foundation::EventHandling::Sequential, parent),
      _domain(std::move(domain)) {
    on(&MyCartsBloc::_onSave);
    on(&MyCartsBloc::_onUpdate);
    on(&MyCartsBloc::_onRemove);
    on(&MyCartsBloc::_onReset);
}

QString MyCartsBloc::keyOf(qint64 userId) const {
    const auto domain = _domain ? _domain() : std::nullopt;
    return cartKey(userId, domain.value_or(QString()));
}

// The pointer leads into the current state and is good until the next emit. An entry whose lines
// were all removed still exists, so it gives an empty vector, not null.
const std::vector<Cart>* MyCartsBloc::linesOf(qint64 userId) const {
    const auto& carts = cartsOf(state());
    const auto it = carts.find(keyOf(userId));
    return it == carts.end() ? nullptr : &it->second;
}

std::optional<MyCartsBloc::State> MyCartsBloc::fromJson(const boost::json::value& json) {
    // A value that is no object or lacks "carts" throws here, while wrong types further in give
    // nullopt.
    const auto& carts = json.as_object().at("carts");
    if (!carts.is_object()) return std::nullopt;
    MyCartsLoaded s;
    for (const auto& member : carts.as_object()) {
        // One malformed list rejects the whole entry rather than restoring some users without
        // others.
        if (!member.value().is_array()) return std::nullopt;
        s.carts.emplace(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())),
                        foundation::json::decode<std::vector<Cart>>(member.value()));
    }
    return s;
}

std::optional<boost::json::value> MyCartsBloc::toJson(const State& state) {
    boost::json::object carts;
    for (const auto& [key, lines] : cartsOf(state))
        carts[key.toStdString()] = foundation::json::encode(lines);
    return boost::json::value(boost::json::object{{"carts", std::move(carts)}});
}

void MyCartsBloc::_onSave(SaveCartEvent event) {
    const Cart& line = event.cart;
    // A line of nothing is never kept.
    if (line.quantity < 1) return;
    const QString key = keyOf(event.userId);
    CartsByKey carts = cartsOf(state());
    std::vector<Cart>& list = carts[key];
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Cart& c) { return c.idProduct == line.idProduct; });
    if (found == list.end()) {
        list.insert(list.begin(), line);
    } else {
        const qint64 sum = line.quantity + found->quantity;
        // A maximum of -1 means no limit. With 3 saved and a maximum of 5, adding 2 makes 5 and
        // passes; adding 3 makes 6 and is refused.
        if (line.maxProductQuantity != -1 && sum > line.maxProductQuantity) {
            const CartsByKey unchanged = cartsOf(state());
            emit(MyCartReachMaxError{unchanged});
            // Follows the error at once, so the refusal is seen as a passing state and the bloc
            // rests on a loaded one.
            emit(MyCartsLoaded{unchanged, std::nullopt});
            return;
        }
        // The new line supplies every field except the quantity and, where the saved line has one,
        // the note. `found` must be read before the erase below invalidates it.
        Cart merged = line;
        merged.quantity = sum;
        if (!found->note.isEmpty())
            merged.note =
                line.note.isEmpty() ? found->note : line.note + QLatin1Char('\n') + found->note;
        list.erase(found);
        list.insert(list.begin(), std::move(merged));
    }
    // Reports the line as sent: after adding 2 to 3 the list holds 5, but this cart says 2.
    emit(MyCartsLoaded{std::move(carts), line});
}

void MyCartsBloc::_onUpdate(UpdateCartsEvent event) {
    const QString key = keyOf(event.userId);
    CartsByKey carts = cartsOf(state());
    const auto it = carts.find(key);
    // A user with no entry gets none from an update, and no state is emitted.
    if (it == carts.end()) return;
    it->second = std::move(event.carts);
    emit(MyCartsLoaded{carts, std::nullopt});
    emit(MyCartUpdated{std::move(carts)});
}

void MyCartsBloc::_onRemove(RemoveMyCartsEvent event) {
    const QString key = keyOf(event.userId);
    CartsByKey carts = cartsOf(state());
    const auto it = carts.find(key);
    if (it == carts.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Cart& c) {
                                  return std::find(event.productIds.begin(), event.productIds.end(),
                                                   c.idProduct) != event.productIds.end();
                              }),
               list.end());
    // Emitted even when no product matched, and the key stays when its list becomes empty.
    emit(MyCartRemoved{std::move(carts)});
}

// Clears the lists under every key, not just those of one user.
void MyCartsBloc::_onReset(ResetMyCartsEvent) { emit(MyCartsInitial{}); }

}  // namespace dashboard

#include "moc_my_carts_bloc.cpp"
