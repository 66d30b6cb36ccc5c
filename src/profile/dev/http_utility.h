#pragma once

// Kept for developer scenes that name it; no behaviour.
class HttpUtility {};
