#pragma once

namespace testing {

class FakeBackend;

// The customer-conversation and staff-chat endpoints, answered from the data set in
// testing/fixtures/chatting (several hundred conversations, paged for real), and
// the pictures and files their messages point to, served from the same backend.
void addChattingRoutes(FakeBackend& backend);

}  // namespace testing
