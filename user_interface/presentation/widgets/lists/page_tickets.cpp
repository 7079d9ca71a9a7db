#include "user_interface/presentation/widgets/lists/page_tickets.h"

namespace user_interface {

void PageTickets::reset() {
    _page = _firstPage;
    _inFlight.reset();
    _atEnd = false;
}

std::optional<PageTickets::Ticket> PageTickets::next() {
    if (_inFlight || _atEnd) return std::nullopt;
    _inFlight = Ticket{++_issued, _page};
    return _inFlight;
}

bool PageTickets::take(const Ticket& ticket, bool last) {
    if (!_inFlight || *_inFlight != ticket) return false;
    _inFlight.reset();
    ++_page;
    _atEnd = last;
    return true;
}

std::optional<PageTickets::Ticket> PageTickets::nextAt(int page) {
    if (_inFlight) return std::nullopt;
    _page = page;
    _atEnd = false;
    _inFlight = Ticket{++_issued, page};
    return _inFlight;
}

bool PageTickets::fail(const Ticket& ticket) {
    if (!_inFlight || *_inFlight != ticket) return false;
    _inFlight.reset();
    return true;
}

}  // namespace user_interface
