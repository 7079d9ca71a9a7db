#pragma once

#include <string_view>
#include <tuple>

namespace foundation::json {

// Options of one row of a model's field table.
//   required: a missing or null key fails the record instead of keeping the default.
//   secret:   the field never appears in the debug text form (passwords).
//   via<C>:   the value is read and written by the converter C (C::fromJson(value) and
//             C::toJson(member)) instead of by the member type's own rule; a missing or
//             null key still keeps the member's default without calling C.
struct FieldOptions {
    unsigned flags = 0;
};
enum FieldFlag : unsigned { FlagRequired = 1u, FlagSecret = 2u };
inline constexpr FieldOptions required{FlagRequired};
inline constexpr FieldOptions secret{FlagSecret};

template <class C>
struct Via {};
template <class C>
inline constexpr Via<C> via{};

// One row of a field table: the JSON key (empty for a field kept on the local side
// only, never read from nor written to JSON), the field's name in the text form, and
// the member it fills.
template <class T, class M, class Conv>
struct Field {
    using Record = T;
    using Member = M;
    using Converter = Conv;
    std::string_view key;
    std::string_view name;
    M T::*member;
    unsigned flags;

    constexpr bool isRequired() const { return flags & FlagRequired; }
    constexpr bool isSecret() const { return flags & FlagSecret; }
};

namespace detail {
template <class... O>
struct PickConverter {
    using type = void;
};
template <class C, class... R>
struct PickConverter<Via<C>, R...> {
    using type = C;
};
template <class F, class... R>
struct PickConverter<F, R...> : PickConverter<R...> {};
constexpr unsigned flagOf(FieldOptions o) { return o.flags; }
template <class C>
constexpr unsigned flagOf(Via<C>) {
    return 0;
}
}  // namespace detail

template <class T, class M, class... Opts>
constexpr auto field(std::string_view key, std::string_view name, M T::*member, Opts... opts) {
    return Field<T, M, typename detail::PickConverter<Opts...>::type>{
        key, name, member, (0u | ... | detail::flagOf(opts))};
}

}  // namespace foundation::json

// The declarative table of a model, written once inside the struct after its
// members (fenced from clang-format, which would bin-pack the rows):
//
//   struct Meta {
//       qint64 total = 0;
//       std::optional<QString> next;
//       bool operator==(const Meta &) const = default;
//       // clang-format off
//       PELM_JSON_MODEL(Meta,
//           PELM_JSON_FIELD("total", total),
//           PELM_JSON_FIELD("next", next))
//       // clang-format on
//   };
//
// The member's default value is what a missing or null key reads as. Decoding,
// encoding, the text form and the hash all come from this table.
#define PELM_JSON_FIELD(key, member, ...) \
    ::foundation::json::field(key, #member, &JsonSelf::member __VA_OPT__(, ) __VA_ARGS__)

#define PELM_JSON_MODEL(Type, ...) PELM_JSON_MODEL_NAMED(Type, #Type, __VA_ARGS__)

// The same with the name the text form shows given apart: for a class template
// whose instances are records of their own ("PinChatItem", "UnPinItem").
#define PELM_JSON_MODEL_NAMED(Type, name, ...)             \
    using JsonSelf = Type;                                 \
    static constexpr std::string_view jsonTypeName = name; \
    static constexpr auto jsonFields() { return std::tuple{__VA_ARGS__}; }
