/*
 * Adds an observer to the Logger on construction, collects the records it is handed in one list,
 * and removes the observer on destruction.
 */
#pragma once

#include <memory>
#include <vector>

#include "foundation/log/logger.h"

// Records what reaches the process-wide Logger while it lives.
class LogCapture {
  public:
    struct Observer : foundation::LogObserver {
        // The three callbacks all append here, so a count covers plain logs, errors and exceptions
        // together, in order of arrival.
        std::vector<foundation::LogRecord> records;
        void onLog(const foundation::LogRecord& r) override { records.push_back(r); }
        void onError(const foundation::LogRecord& r) override { records.push_back(r); }
        void onException(const foundation::LogRecord& r) override { records.push_back(r); }
    };

    LogCapture() : _observer(std::make_shared<Observer>()) {
        foundation::Logger::instance().addObserver(_observer);
    }
    ~LogCapture() { foundation::Logger::instance().removeObserver(_observer); }

    const std::vector<foundation::LogRecord>& records() const { return _observer->records; }
    // Matches a part of a record's text, not the whole.
    bool contains(const QString& text) const {
        for (const auto& r : _observer->records)
            if (r.text().contains(text)) return true;
        return false;
    }

  private:
    std::shared_ptr<Observer> _observer;
};
