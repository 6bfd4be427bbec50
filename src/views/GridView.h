#pragma once
// The mail list grid as the session writes it. Columns are named by role; the
// grid maps them to positions for the account on show.

#include <array>
#include <string>

namespace pelnor {

enum class GridColumn {
    Deletion,
    Selection,
    Symbol,
    Number,
    Size,
    Date,
    Time,
    To,
    EnvTo,
    From,
    EnvFrom,
    Subject
};

// The columns a grid can be sorted by, with the names the settings file gives them.
struct SortableColumn {
    GridColumn Column;
    const char* Name;
};
inline constexpr std::array<SortableColumn, 9> SortableColumns{{
    {GridColumn::Number, "Msg"},
    {GridColumn::Size, "Size"},
    {GridColumn::Date, "Date"},
    {GridColumn::Time, "Time"},
    {GridColumn::To, "To"},
    {GridColumn::EnvTo, "EnvelopeTo"},
    {GridColumn::From, "From"},
    {GridColumn::EnvFrom, "EnvelopeFrom"},
    {GridColumn::Subject, "Subject"},
}};

class GridView {
public:
    virtual ~GridView() = default;
    // Inserts a row at position row (1-based, row 0 is the header) whose first text is firstText.
    virtual void InsertRow(int row, const std::string& firstText) = 0;
    virtual void SetCurrentRow(int row) = 0;
    virtual int CurrentRow() const = 0;
    // Cell texts are UTF-8 (the headers' decoded texts; numbers, dates and times are ASCII).
    virtual void SetCellText(int row, GridColumn column, const std::string& text) = 0;
    virtual void SetCellPicture(int row, GridColumn column, int picture) = 0; // 0 = no picture
    virtual void ScrollRowIntoView(int row) = 0;
    // A row shown in bold: a message that a background check found new.
    virtual void SetRowEmphasis(int row, bool on) = 0;
};

} // namespace pelnor
