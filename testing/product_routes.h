#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The catalogue of the data set: kProductCount products, ids from kFirstProductId,
// kProductPage to a page (pages from 1), in kProductCategoryCount categories with ids
// from kFirstProductCategoryId (product k in category kFirstProductCategoryId + k % 5).
// Prices are in VND, every seventh product in USD; every ninth is sold out (maximum 0),
// every fourth has a maximum of 5 + k % 20, the rest no limit; every third carries a
// promotion. The route filters by "id_category" and by "keyword" (without diacritics).
constexpr qint64 kFirstProductId = 70001;
constexpr int kProductCount = 57;
constexpr int kProductPage = 10;
constexpr qint64 kFirstProductCategoryId = 11;
constexpr int kProductCategoryCount = 5;

void addProductRoutes(FakeBackend& backend);

}  // namespace testing
