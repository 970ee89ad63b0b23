#pragma once

#include <QValidator>

namespace mischlupe {

// Keeps an input on one line, as a one-line edit control does: text that arrives with a line
// break (pasted or dropped) is cut at its first CR or LF, and what followed the break in that
// text is dropped.
class Einzeilig : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override;
};

}  // namespace mischlupe
