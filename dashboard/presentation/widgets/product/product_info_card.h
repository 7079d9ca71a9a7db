#pragma once

#include <QRectF>
#include <QString>

#include "dashboard/data/models/product/product.h"
#include "user_interface/utils/relative_builder.h"

class QPainter;

namespace dashboard {

// One cell of the product grid, painted: the picture area with the name's initial and
// the promotion tag, the name (two lines), the stock ("Quantity: n" when limited), the
// price after discount and tax, the round add button (for agents who may order), and
// over a sold-out product (maximum 0) a dark veil reading "Sold out", which takes the
// add button's presses.
struct ProductInfoCard {
    struct Texts {
        QString promotion;
        QString quantity;
        QString soldOut;
    };
    struct Look {
        bool canAdd = false;    // the agent may add products (the add button shows)
        bool plusIcon = false;  // a plus on the add button (sheet), else the cart with a plus
        bool pressed = false;   // the add button is held down
    };

    // The card inside a grid cell (the cell less its share of the gaps).
    static QRectF cardRect(const QRectF& cell, const user_interface::Scale& s);
    // The add button of the card in `cell`.
    static QRectF addButtonRect(const QRectF& cell, const user_interface::Scale& s);
    // The price text: (price - discount) x (1 + rate / 100) in the product's currency.
    static QString priceText(const Product& product);
    static void paint(QPainter& p, const QRectF& cell, const Product& product, const Look& look,
                      const Texts& texts, const user_interface::Scale& s);
};

// The placeholder cell of a page on its way: the picture area with "P", two grey bars
// and a grey add button; `phase` (0..1) moves the shimmer's light across.
struct ProductShimmer {
    static void paint(QPainter& p, const QRectF& cell, const QString& productWord, double phase,
                      const user_interface::Scale& s);
};

}  // namespace dashboard
