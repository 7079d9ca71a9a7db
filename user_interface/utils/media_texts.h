#pragma once

class QObject;

namespace user_interface {

// Whether the views under `context` show Vietnamese (the default language).
bool mediaTextsVietnamese(const QObject* context);

}  // namespace user_interface
