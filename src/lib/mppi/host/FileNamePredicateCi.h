#pragma once

#include "brn/util/FileDescriptor.h"

#include <vector>

namespace mppi
{

// Orders the entries of one folder listing by index: files before folders,
// then names by upper-case code point; a name that is a prefix of another
// comes first.
class FileNamePredicateCi
{
public:
	explicit FileNamePredicateCi(const std::vector<brn::util::FileDescriptor>& list) : _list_ptr(&list) {}
	virtual ~FileNamePredicateCi() = default;

	bool operator()(long a, long b) const;

	// Negative, 0 or positive as a orders before, with or after b.
	static int compare_names(const std::string& a, const std::string& b);

private:
	const std::vector<brn::util::FileDescriptor>* _list_ptr;
};

}  // namespace mppi
