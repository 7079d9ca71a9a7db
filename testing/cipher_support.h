#pragma once

#include <QByteArray>

// AES-256-CBC encryption for the tests' own key and IV. With `pad` false the
// caller supplies whole blocks (and any padding, correct or not) itself.
QByteArray encryptForTest(const QByteArray& key, const QByteArray& iv, const QByteArray& plain,
                          bool pad = true);
