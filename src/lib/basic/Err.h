#pragma once

namespace basic
{

// Error codes of the utility library's binary readers (0 is success).
enum Err : int
{
	Err_DATA_TRUNCATED = -1025  // a chunk or record runs past the bytes available
};

}  // namespace basic
