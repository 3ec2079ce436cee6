/*
 * Takes a raw object pointer into shared ownership and answers 0 for a port with no recorded tag.
 */
#include "basic/BkgLoadStateObjLoad.h"

namespace basic
{

void BkgLoadStateObjLoad::set_object(BkgLoadObjInterface& obj)
{
	_obj_sptr = SharedPtr<BkgLoadObjInterface>(&obj);
}

uint64_t BkgLoadStateObjLoad::get_port_tag(int port) const
{
	const auto it = _tag_map.find(port);
	return (it != _tag_map.end()) ? it->second : 0;
}

}  // namespace basic
