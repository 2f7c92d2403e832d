// Hardware detection as a function over values: the profile database as the
// engine parsed it, the adapter's renderer descriptor, and the video settings
// it fills; whoever wants to watch passes an observer beside them.
//
//   bool detect::DetectSettings(IXmlDocument* document, IRendererDescriptor* renderer,
//                               VideoValueSet& video, IDetectObserver* observer = nullptr);
//
// - It reads nothing else: no file, no current directory, no configuration
//   data object. The document stays the caller's, unchanged, and nothing is
//   kept between calls, so one parsed database serves any number of calls,
//   for any number of adapters, one call at a time.
// - False: the document has no "Profiles" element on top; `video` and the
//   renderer are left alone.
// - True: `video` holds the profile chosen (first by PCI vendor and device
//   id, else by its "Search" pattern against the description) with its
//   matching "Memory" elements over the profile base, or the fallback
//   settings. Only the fourteen video fields exist here; audio is no concern.
// - The renderer is asked, once each, for its vendor and device id, for its
//   description only when no profile matched by ids, for a limit only when a
//   number that it caps was read, and for its video memory once the profile
//   is chosen. Every "Search" pattern is lower-cased and compiled anew.
// - An exception from the renderer, the document or a pattern search (the
//   expression library's complexity limit) leaves at once and reaches the
//   caller. `video` then holds what was written up to that moment: nothing
//   before a profile was chosen; after, the profile base and the profile's
//   settings up to the failing call, a number whose limit was being asked
//   for as it was read.
// - `observer` hears every decision, in order (detect/DetectObserver.h).
//
// CConfigData::DetectSettings is the step around it: it reads profiles.xml,
// parses it with the engine, calls this with the record's video values and
// puts them back into the record, also when this throws.
#pragma once

#include "detect/DetectObserver.h"
#include "engine/RendererDescriptor.h"
#include "engine/XmlDocument.h"
#include "record/ValueSets.h"

namespace detect {

bool DetectSettings(IXmlDocument* document, IRendererDescriptor* renderer, VideoValueSet& video,
                    IDetectObserver* observer = nullptr);

}  // namespace detect
