// The optional spreadsheets and photo pages as the month step's sink: turns
// each record as the engine hands it over into what the views write.
#pragma once

#include <memory>

#include "engine/RecordSink.h"

class CKorvelJob;

// The sink of the views the job has turned on, or null when none is.
std::unique_ptr<RecordSink> MakeViewsSink(const CKorvelJob& job, const SinkJob& data);
