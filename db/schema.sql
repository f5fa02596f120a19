-- option.mdb: the tables that ship with the database.
-- Dates are ISO text (YYYY-MM-DD). Ids, terms and contract months compare without case, as users type them.
PRAGMA journal_mode = DELETE;

-- Report staging: one record per printed grid row.
CREATE TABLE tmpRPT (
    RPT1 TEXT, RPT2 TEXT, RPT3 TEXT, RPT4 TEXT, RPT5 TEXT, RPT6 TEXT, RPT7 TEXT, RPT8 TEXT, RPT9 TEXT, RPT10 TEXT,
    RPT11 TEXT, RPT12 TEXT, RPT13 TEXT, RPT14 TEXT, RPT15 TEXT, RPT16 TEXT, RPT17 TEXT, RPT18 TEXT, RPT19 TEXT,
    RPT20 TEXT, RPTContent TEXT
);

-- Alert thresholds and the risk-free rate: one row, only ever updated.
CREATE TABLE WatchMark (rmd REAL, RPP REAL, MPP REAL, IMV REAL, Ints REAL);

-- Connection settings of the download windows: one row, only ever updated.
CREATE TABLE Tavistrel (IP TEXT, PORT TEXT, LinkType TEXT);

-- Settings of the data service and the help window (data hosts, FTP account name and port, home page).
-- The FTP password is not kept here: it comes from the user's ~/.netrc entry for the data host.
CREATE TABLE Settings (Name TEXT PRIMARY KEY COLLATE NOCASE, Value TEXT);

-- Last trading day of each contract month.
CREATE TABLE LastTradeDate (YYYYMM TEXT PRIMARY KEY COLLATE NOCASE, TradeDate TEXT);

-- Option list; each option id also names the option's daily table, each StkId its underlying's daily table.
CREATE TABLE OpId (OpId TEXT PRIMARY KEY COLLATE NOCASE, OpName TEXT, StkId TEXT COLLATE NOCASE);

-- Yearly dividends per option id.
CREATE TABLE StkD (OpId TEXT COLLATE NOCASE, Years TEXT COLLATE NOCASE, D1 REAL, D2 REAL, D3 REAL);
CREATE INDEX StkD_OpId_Years ON StkD (OpId, Years);

-- Watched warrants.
CREATE TABLE OpWatch (
    OpId TEXT PRIMARY KEY COLLATE NOCASE, OpName TEXT, OpType TEXT, DueDates TEXT, Strikes REAL, Premium REAL,
    Valitility REAL, Dividend REAL, Rates REAL, AimPrice REAL, Ratio REAL, AddWatch TEXT
);

-- Built-in glossary (read only) and the user's own glossary.
CREATE TABLE opdic (ename TEXT PRIMARY KEY COLLATE NOCASE, cname TEXT COLLATE NOCASE, description TEXT);
CREATE TABLE opdic1 (ename TEXT PRIMARY KEY COLLATE NOCASE, cname TEXT COLLATE NOCASE, description TEXT);
