// What a job has written so far, counted by its steps as they commit: a
// front end can say what a completed job made without reading the tree.
#pragma once

struct JobTally {
  long long months = 0;   // monthly reports written
  long long records = 0;  // report lines of access records
  long long photos = 0;   // photo files named
  long long repeats = 0;  // records of later files left out as repeats
  long long users = 0;    // lines of the user list
  bool userList = false;  // the job wrote a user list, not monthly reports
};
