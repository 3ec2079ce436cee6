#pragma once

namespace basic
{

class BkgLoadObjInfoInterface;
class BkgLoadObjInterface;

// Makes the object for a use request with a new key. The caller owns the new
// object; null means that none could be made.
class BkgLoadObjFactoryInterface
{
public:
	BkgLoadObjFactoryInterface() = default;
	virtual ~BkgLoadObjFactoryInterface() = default;

	BkgLoadObjInterface* create(BkgLoadObjInfoInterface& info) { return do_create(info); }

protected:
	BkgLoadObjFactoryInterface(BkgLoadObjFactoryInterface const&) = default;
	BkgLoadObjFactoryInterface& operator=(BkgLoadObjFactoryInterface const&) = default;

private:
	virtual BkgLoadObjInterface* do_create(BkgLoadObjInfoInterface& info) = 0;
};

}  // namespace basic
