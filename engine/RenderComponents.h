#pragma once
// Prefab factories of the components that draw or take touches, and of the camera
// and colliders. Prefab entries (every key optional):
//
//   {"type":"SpriteRenderer","sprite":"Sprites/Cookies/blue","pixelsPerUnit":133.333,"pivot":[0.5,0.5],
//    "border":[l,r,t,b],"rect":[x,y,w,h],"color":[1,1,1,1],"flipX":false,"flipY":false,
//    "sortingLayer":"Item","order":0,"drawMode":"sliced","size":[w,h]}
//   {"type":"Camera","orthographicSize":5,"backgroundColor":[r,g,b,a]}
//   {"type":"BoxCollider2D","size":[w,h],"offset":[x,y]}      {"type":"CircleCollider2D","radius":0.5}
//   {"type":"Canvas","referenceResolution":[1080,1920],"matchWidthOrHeight":0,"expand":false,
//    "sortingLayer":"UI","order":0}
//   {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],
//    "anchoredPosition":[0,0],"sizeDelta":[0,0]}
//      (without "anchoredPosition" the object's "position" places it under the parent it is built in)
//   {"type":"Image","sprite":"Sprites/UI/panel","border":[..],"color":[..],"raycastTarget":true,
//    "imageType":"filled","fillMethod":"radial360","fillOrigin":"top","fillClockwise":true,"fillAmount":0.5,
//    "preserveAspect":false}
//   {"type":"Text","text":"Level","font":"Fonts/Rounded","fontSize":60,"color":[..],"alignment":"MiddleCenter",
//    "outlineColor":[..],"outlineWidth":3,"richText":true,"wrap":true,"balance":true,"lineSpacing":1}
//   {"type":"Button","interactable":true,"pressedScale":0.95}
//   {"type":"CanvasGroup","alpha":1,"interactable":true,"blocksRaycasts":true}
// Colours are [r,g,b] or [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". A value of the
// wrong kind is reported and its default kept.
#include "engine/Resources.h"

namespace st {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace st
