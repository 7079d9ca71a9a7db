#pragma once

// Everything a model header needs: the field-table macros, the member types the codec
// understands and the codec's operations (decode, encode, toText, hashOf).
#include <QByteArray>
#include <QString>
#include <array>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/json/boxed.h"
#include "foundation/json/codec.h"
#include "foundation/json/field.h"
#include "foundation/json/ordered_map.h"
#include "foundation/json/string_to_int_converter.h"
