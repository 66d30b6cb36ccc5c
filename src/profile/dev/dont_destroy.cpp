/*
 * Acts in Awake on the whole game object, so its other components are kept too.
 */
#include "profile/dev/dont_destroy.h"

#include "engine/game_object.h"

void DontDestroy::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }
