// What the pages tell of the job, gathered from the sorted index before the
// first month is written: each month's records per day, the record files
// with their sizes, and when the conversion started.
#pragma once

#include <string>
#include <vector>

#include "engine/RecordSink.h"
#include "views/JobInfo.h"

class CKorvelJob;

// labels: each record file's name as the pages show it.
views::JobInfo DescribeViewsJob(const CKorvelJob& job, const SinkJob& data,
                                const std::vector<std::string>& labels);
