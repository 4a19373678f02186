/*
 * Empties an entry's two statistic caches and refills them through its virtual DisplayDatas, and
 * traces an entry by its ID.
 */
#include "store/StoreInfo.h"

#include "core/EventTracer.h"

namespace bulwark {

void StoreInfo::InitDisplayDatas() {
    displayDatas.clear();
    localDisplayDatas.clear();
    static_cast<void>(DisplayDatas(true));
    static_cast<void>(DisplayDatas(false));
}

void WriteTraceValue(TraceWriter& writer, const StoreInfo& info) { writer.Entity("StoreInfo", info.ID()); }

} // namespace bulwark
