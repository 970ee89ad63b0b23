#pragma once

#include <QTabWidget>
#include <array>
#include <optional>

namespace mischlupe {

// Tabs that lay themselves out anew only where a change inside a page moves something. Qt's own
// lay out and repaint all of themselves, bar and page, whenever any label on a page gets a new
// text: on every answer of the analysis, a third repaint after the one it needs.
class RuhigeReiter : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

protected:
    bool event(QEvent* event) override;

private:
    // Everything the bar, the corners and the pages' place depend on, and what the tabs ask of
    // the layout around them.
    using Masse = std::array<QSize, 8>;
    Masse masse() const;
    std::optional<Masse> zuletzt_;
};

}  // namespace mischlupe
