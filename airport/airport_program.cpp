// the airport program description
