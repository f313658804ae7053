#pragma once
// Export of any dataset to a CSV file for the registers and reports.

#include <string>

#include "platform/data/dataset.h"

// Writes the dataset to `fileName` (a full path), replacing an existing file:
// a line of the field names, then one line per record from the first on, every
// field (calculated ones included) as its display text in single quotes,
// separated by commas, each line ended by CR LF, the whole file in the Thai
// code page. A single quote inside a value is doubled, so a value always ends
// at its own closing quote; commas inside the quotes need no escape.
//
// The dataset is left after its last record. Every outcome is reported in a
// message (in Thai when Language is "0", else in English) and nothing is
// raised: no records (and no file written), the file saved, or a failure.
// Returns true only when the file was saved, so that a caller adds its own
// confirmation to a saved file and never to a failure.
bool ExportDataSetToCsv(const std::string& fileName, data::TDataSet& dataSet);
