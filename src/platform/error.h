#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program: what reaches the application's exception display.
// Its message is the text the user sees.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A failed conversion of a typed number or date: "'abc' 不是正確的數值!".
class ConvertError : public AppError {
public:
    using AppError::AppError;
};

// A figure that is not a finite number, or too large for the number formats to show its digits truly: what
// the user typed leads to no result that can be shown.
class NotComputableError : public AppError {
public:
    NotComputableError() : AppError(QStringLiteral("輸入的條件無法計算,請檢查輸入資料!")) {}
};

// An error raised by a database statement or connection.
class DbError : public AppError {
public:
    using AppError::AppError;
};
