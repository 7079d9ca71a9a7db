#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "dashboard/data/models/cart/cart.h"

class QWidget;

namespace dashboard {

// The order screens as the dashboard opens them, each pushed with the slide-to-left
// transition on the navigator holding `context`: the order list, the order form as a
// page, and a customer's purchases in the client firm's sales system.
void openOrderList(QWidget* context);
void openOrderCreating(QWidget* context);
void openOrderCreatingWith(QWidget* context, std::optional<std::vector<Cart>> lines);
// Lets the saved carts page open the order form with its checked lines.
void registerOrderScreens();
void openOrderLookupScreen(QWidget* context, QString phone, QString brand);

}  // namespace dashboard
