// The text of the last failure on the calling thread, which ombrix_last_error hands out: a fixed
// buffer per thread (no allocation, no destructor), shared by every entry point that fails.
#pragma once

namespace ombrix {

void set_last_error(const char* text);
void clear_last_error();  // after a call that succeeded: ""
const char* last_error_text();

}  // namespace ombrix
