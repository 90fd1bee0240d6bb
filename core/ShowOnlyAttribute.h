#pragma once
// Editor annotation: the field is shown read-only. Editor data only.
struct ShowOnlyAttribute {};
