namespace testing {}
