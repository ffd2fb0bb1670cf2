// the aircraft program description
