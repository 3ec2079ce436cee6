#pragma once

namespace mppi
{

// What the editor's copy and paste buttons act on.
class CopyPasteInterface
{
public:
	virtual ~CopyPasteInterface() = default;
	virtual void copy() = 0;
	virtual void paste() = 0;
};

}  // namespace mppi
