#include "basic/BkgLoadStateObjLoad.h"

namespace basic
{

void BkgLoadStateObjLoad::set_object(BkgLoadObjInterface& obj)
{
	_obj_sptr = SharedPtr<BkgLoadObjInterface>(&obj);
}

}  // namespace basic
