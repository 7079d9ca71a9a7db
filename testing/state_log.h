#pragma once

#include <QObject>
#include <cstddef>
#include <variant>
#include <vector>

namespace testing {

// Every state a holder delivers to its listeners, in order.
template <class B>
class StateLog : public QObject {
  public:
    explicit StateLog(B& bloc) {
        bloc.listen(this, [this](const typename B::State& s) { states.push_back(s); });
    }
    std::size_t count() const { return states.size(); }
    template <class S>
    bool is(std::size_t i) const {
        return i < states.size() && std::holds_alternative<S>(states[i]);
    }
    template <class S>
    const S& at(std::size_t i) const {
        return std::get<S>(states.at(i));
    }
    // Whether any state from `from` on is an S.
    template <class S>
    bool any(std::size_t from = 0) const {
        for (std::size_t i = from; i < states.size(); ++i)
            if (std::holds_alternative<S>(states[i])) return true;
        return false;
    }
    std::vector<typename B::State> states;
};

}  // namespace testing
