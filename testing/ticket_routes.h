#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The tickets of the data set: kTicketsPerPreset in each preset, kTicketPage to a page
// (pages from 1), ids from kFirstTicketId; the option lists of the ticket forms, with the
// dependent lists answering by the id they are asked for.
constexpr qint64 kFirstTicketId = 88001;
constexpr int kTicketsPerPreset = 27;
constexpr int kTicketPage = 10;
// The first number a creation answers; each further creation the next.
constexpr qint64 kFirstCreatedTicketId = kFirstTicketId + 4 * kTicketsPerPreset;

void addTicketRoutes(FakeBackend& backend);

}  // namespace testing
