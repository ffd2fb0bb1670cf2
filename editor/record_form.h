#pragma once
// The record form: showing the current record in the value areas, walking
// the 20 fields with the field editor, the save choice after the last field,
// and reading the values back from the screen.
#include "run/app.h"

namespace nvk {

// Shows CurrentRecord (number and fields) on the form, then StartEditing.
void ShowRecordOnForm(App& app);
// Writes field i of CurrentRecord in its value area, cut or blank-filled to
// the area's width.
void ShowFieldValue(App& app, int i);
// The editing panel, empty fields blanked, then EditRecordForm.
void StartEditing(App& app);
// The field loop from field 1, ending with Esc or the save choice. Returns
// true when the record was saved.
bool EditRecordForm(App& app);
// RecordFields from the screen: each value area and the cell after it, in
// capitals, without surrounding blanks.
void CollectFormFields(App& app);
// Blanks the record number on row 1 and all 20 value areas.
void ClearFormFields(App& app);

}  // namespace nvk
