// Band report engine (placeholder until the engine lands).
#pragma once
