#pragma once
// The fixed places of the record work screen that several of its parts use:
// the form box, the command panel under it, the record number on the title
// row and the record numbers the finder and the add command take.
namespace nvk::work_layout {

constexpr int BoxLeft = 1, BoxRight = 79;  // the side frames of both boxes
constexpr int InteriorCol = 2;             // the first column inside a box
constexpr int InteriorWidth = 77;          // columns 2 to 78
constexpr int FormTop = 2, FormBottom = 16;
constexpr int PanelTop = 18, PanelBottom = 23;  // the command panel's frame rows
constexpr int PanelFirstRow = 19, PanelLastRow = 22;
constexpr int PanelTitleCol = 5;  // a panel title on the top frame
// The panel row of the command bars, the finder's and the add command's
// prompts and the delete question.
constexpr int PanelLineRow = 20;
constexpr int HintRow = 24;  // the bar hint and the store's notices

constexpr int RecordNumberRow = 1, RecordNumberCol = 74;

// A typed record number is taken from 2 up to 10000.
constexpr int LowestNumber = 2, HighestNumber = 10000;

}  // namespace nvk::work_layout
