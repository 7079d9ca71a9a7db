#pragma once

#include <QtTest>

#include "foundation/json/model.h"

// Shared helpers of the model tests: fixtures on disk and the round-trip check.

QByteArray modelFixture(const QString& name);
boost::json::value modelFixtureJson(const QString& name);
// The member of a fixture object at a path of keys ("telephony.json", {"sip"}).
boost::json::value modelFixtureAt(const QString& name,
                                  std::initializer_list<std::string_view> path);

#include "testing/model_checks.h"
