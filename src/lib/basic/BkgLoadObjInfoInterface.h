#pragma once

namespace basic
{

// Description of a loadable object that a client passes with a use request:
// its key, and whatever parameters its factory and loader need.
class BkgLoadObjInfoInterface
{
public:
	BkgLoadObjInfoInterface() = default;
	virtual ~BkgLoadObjInfoInterface() = default;

	long get_key() const { return do_get_key(); }

protected:
	BkgLoadObjInfoInterface(BkgLoadObjInfoInterface const&) = default;
	BkgLoadObjInfoInterface& operator=(BkgLoadObjInfoInterface const&) = default;

private:
	virtual long do_get_key() const = 0;
};

}  // namespace basic
