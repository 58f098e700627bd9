#pragma once
// The one error a data file raises when it cannot be read or written.

#include <QString>
#include <stdexcept>

class StoreError : public std::runtime_error {
public:
    StoreError(const QString& file, const QString& reason)
        : std::runtime_error((file + ": " + reason).toStdString()), m_file(file), m_reason(reason) {}

    const QString& file() const { return m_file; }
    const QString& reason() const { return m_reason; }
    QString message() const { return m_file + ": " + m_reason; }

private:
    QString m_file;
    QString m_reason;
};
