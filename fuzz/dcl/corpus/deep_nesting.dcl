a : dialog {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
: row {
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
}
