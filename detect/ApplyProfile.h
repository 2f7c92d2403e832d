// Applying one profile element of the database to the video settings: the
// two steps detection takes once it has chosen a profile. Like detection
// (detect/DetectSettings.h) they read nothing but the document and the
// renderer, and an exception leaves `video` as far as they got.
#pragma once

#include "detect/DetectObserver.h"
#include "engine/RendererDescriptor.h"
#include "engine/XmlDocument.h"
#include "record/ValueSets.h"

namespace detect {

// The profile base, then the profile's own setting elements, then those of
// each "Memory" element whose size fits the renderer's video memory, in
// document order.
void ApplyProfile(IXmlDocument* document, XmlNode profile, IRendererDescriptor* renderer, VideoValueSet& video,
                  IDetectObserver* observer = nullptr);

// The setting elements of one profile or "Memory" element, in the order of
// SettingElements(); a field whose element is absent or unreadable keeps
// its value.
void ApplyProfileSettings(IXmlDocument* document, XmlNode element, IRendererDescriptor* renderer,
                          VideoValueSet& video, IDetectObserver* observer = nullptr);

}  // namespace detect
