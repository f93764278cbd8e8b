// The tone plugin as it is where its stage cannot be allocated: the real plugin, giving no
// instance at any rate. Nothing real makes ours refuse at a rate PipeWire runs: its stage takes a
// few kilobytes there, and a limit on the address space low enough to refuse them refuses the
// filter's own buffers first.
#include <dlfcn.h>
#include <ladspa.h>

namespace {

LADSPA_Handle noInstance(const LADSPA_Descriptor*, unsigned long) {
    return nullptr;
}

const LADSPA_Descriptor* refusing() {
    void* real = dlopen(QUILL_BUILT_TONE_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    const auto descriptorAt =
        real ? reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(real, "ladspa_descriptor"))
             : nullptr;
    const LADSPA_Descriptor* d = descriptorAt ? descriptorAt(0) : nullptr;
    if (!d) return nullptr;
    static LADSPA_Descriptor copy = *d;
    copy.instantiate = noInstance;
    return &copy;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const LADSPA_Descriptor* ladspa_descriptor(
    unsigned long index) {
    static const LADSPA_Descriptor* const descriptor = refusing();
    return index == 0 ? descriptor : nullptr;
}
