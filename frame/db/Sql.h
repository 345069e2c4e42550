// The SQL layer on the current data module. Every routine has a bound form
// (named parameters ":nome"): every value typed by a person or read from a
// file goes in as a parameter, never pasted into the text. SQL_Data and
// SQL_Valor literals are only for values the program computed itself.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/SqlErro.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <initializer_list>

using ParametroSql = QPair<QString, QVariant>;
using ParametrosSql = QList<ParametroSql>;

// --- queries and statements -------------------------------------------------

// Trims the text, collapses double blanks outside quoted text, turns
// "WHERE AND" into "WHERE", opens it in `qry` (tQry1 when null), moves to the
// first row and returns the row count. On failure writes sql.err, shows
// "Falha ao validar a seguinte instrução SQL: \n\n" + statement (not in run
// mode 5) and throws ESqlErro with the driver's message. `timeout` is
// accepted for the callers; statements run under the connection's 600 s.
int SQL_Consulta(const QString &sql, TQuery *qry = nullptr, int timeout = 600);
int SQL_Consulta(const QString &sql, const ParametrosSql &params, TQuery *qry = nullptr, int timeout = 600);

// Runs a statement (a batch without parameters runs statement by statement)
// inside the open transaction, if any, and returns the rows affected. On
// failure writes sql.err; with `levanta` throws ESqlErro "Instrução SQL - " +
// error + "\n--\n" + statement (shown by whoever catches it), else returns
// -1 and shows nothing (on PostgreSQL the open transaction stays usable).
// The time-out is the connection's 600 seconds.
int SQL_Executa(const QString &sql, bool levanta = true, int timeout = 600);
int SQL_Executa(const QString &sql, const ParametrosSql &params, bool levanta = true, int timeout = 600);
// The same with the parameters written in place ({{"c", 1}, ...}): the hot
// loops' form, which builds no list.
int SQL_Executa(const QString &sql, std::initializer_list<ParametroSql> params, bool levanta = true, int timeout = 600);

// Begin (a nested begin joins the open transaction), commit, roll back.
// The rollback with `mostra` shows "Falha no processamento da transação
// atual."; it never throws.
void SQL_IniciaTransacao();
void SQL_ConfirmaTransacao();
void SQL_CancelaTransacao(bool mostra = false);

// Opens the connection when closed ("Aguarde, conectando a base de
// dados..."); on failure asks "Falha ao estabelecer conexão a Base de
// Dados.\nDeseja tentar novamente?" until connected or declined.
bool SQL_Conectar();

// --- literals for values the program computed --------------------------------

// A quoted date literal, always year-month-day ('2024-03-05', '2024-03-05
// 14:30:00'), the one form both engines read the same way (the date-order
// setting does not apply: SQLite keeps dates as ISO text and compares them
// as text). Modes: 0 date only, 1 " 00:00:00", 2 " 23:59:59", 3 " hh:mm:00",
// 4 " hh:mm:ss", 5 " hh:mm:59". In modes 3 to 5 a time of exactly midnight
// is written as 00:01 unless `manterMeiaNoite`. `dias` and `minutos` are
// added first. Date-time columns are written with modes 1 to 5 or with
// bound QDateTime values (same width of text on SQLite); mode 0 is for DATE
// columns and day bounds.
QString SQL_Data(int modo, const QDateTime &data, bool manterMeiaNoite = false, int dias = 0, int minutos = 0);
QString SQL_Data(int modo, const QDate &data, bool manterMeiaNoite = false, int dias = 0, int minutos = 0);
QString SQL_Data(const QDateTime &data, int modo = 0, bool manterMeiaNoite = false);
QString SQL_Data(const QDate &data, int modo = 0, bool manterMeiaNoite = false);
// The argument orders some callers use: (mode, keep, days, minutes, date) and
// (mode, keep, days, date, minute step).
QString SQL_Data(int modo, bool manterMeiaNoite, int dias, int minutos, const QDateTime &data);
QString SQL_Data(int modo, bool manterMeiaNoite, int dias, const QDateTime &data, int minutos);

// Money as SQL numeric text: "." decimal point, no grouping, up to four
// decimals without trailing zeros ("12.5", "-3", "0.0001").
QString SQL_Valor(Currency valor);

// --- flags, counters, temporary tables ----------------------------------------

// With a non-empty value writes the flag (usp_wflagdb); with an empty one
// reads it (usp_rflagdb) into `saida`, trimmed, empty when absent.
void SQL_FlagDB(const QString &nome, const QString &valor, QString &saida);
QString SQL_FlagDB(const QString &nome);
// The next number of a counter (usp_PegaNumero with the trimmed, upper-cased name).
int SQL_PegaNumero(const QString &contador);

// A fresh name for a connection-local table: "tmp_t" + hhmmsszzz (no leading
// zeros) + "_" + counter (1..999999) + "_" + user code. Callers may append a
// suffix. (A "#" name is not valid SQL on these engines.)
QString SQL_NomeTabelaTemp();
bool SQL_EhTabelaTemp(const QString &nome);
// Creates `destino` with the columns, types, precisions and scales of
// `origem`; a temporary name (SQL_NomeTabelaTemp) gives a TEMPORARY table.
void SQL_CriaTabelaComo(const QString &origem, const QString &destino);

// --- product table of the current branch --------------------------------------

// "function_estoque_auxiliar(" + branch + ")" when CompraCustoPorFilial, else
// " estoque ". The per-branch expression can be replaced by the schema side
// (SetExpressaoEstoqueFilial) where the engine needs another form.
QString SQL_TabelaEstoque();
// The same with the branch as the bound parameter ":codfil".
QString SQL_TabelaEstoqueParam();
void SetExpressaoEstoqueFilial(std::function<QString(const QString &codfil)> expressao);

// Sets the joins of product lookups for the current branch: its quantity row
// (estqt) and the product's codes that are not "F%" codes (estcod), the two
// joins separated by ";". Run at start-up and when the branch changes;
// JoinEstoqueCodigo() gives the text as last set (empty before).
void SQL_JoinEstoqueCodigo();
QString JoinEstoqueCodigo();

// The deposit-location column "locdep" of select lists over the stock ledger
// "razaloja r" left-joined to "razalocdep c": '0' for a store line, else the
// line's location as text, else '0' with locations in use (EST_QUANTLOC) and
// 'D' without.
QString SQL_ColunaLocDep();
// Condition over the stock ledger "razaloja r": the line's process (CHAR(12))
// holds the text `texto` (an SQL text expression or parameter) as written or
// padded with blanks, found through the process index either way.
QString SQL_ProcessoRazao(const QString &texto);
// The whole number that the info of the ledger line "razaloja r" holds (the
// receipt or the product it names), NULL for any other text: compared with an
// integer key, found through that key's index.
QString SQL_CodigoInfoRazao();

// Brings the current branch's estoque_aux row of `codigo` in step with
// estoque for the chosen groups (sale price, cost, fixed cost, margin),
// inserting the branch row when missing; one logcad row per changed field.
void SQL_AtualizaEstoqueAux(int codigo, bool venda, bool custo, bool custoFixo, bool lucro);

// --- datasets -------------------------------------------------------------------

void SQL_FechaDataSets();
// Closes and reopens the dataset, back on the row with the same key.
void SQL_Refresh(TQuery &ds);
// Rows of the model's table whose `campo` equals `valor` (a value starting
// with "%" is matched with LIKE) into tSeek; the count. "Não foi possível
// efetuar a pesquisa." and abort on failure.
int SQL_Pesquisa(TTabela &modelo, const QString &campo, const QVariant &valor);
// The columns of a table into the data module's tStoredProc (open): one row
// per column with COLUMN_NAME, TYPE_NAME, DATA_TYPE, PRECISION, SCALE,
// LENGTH, NULLABLE, ORDINAL_POSITION; no row for a missing table.
void SQL_CarregaColunas(const QString &tabela);
// "Solicitação processada em N registro(s)." for the rows the query's last
// statement touched, or "Não foi possível processar a solicitação.\nRegistro
// não encontrado." when none.
void SQL_InformaProcessados(const TQuery &qry);
// The display properties of same-named fields / of one field.
void SQL_CopiaCampos(const TDataSet &modelo, TDataSet &destino);
void SQL_CopiaPropriedadesCampo(const TField &origem, TField &destino);
// The SELECT of a model dataset's table (with its joins); callers append a WHERE.
QString SQL_CODIGO(const TTabela &modelo);

// --- clock ------------------------------------------------------------------------

// The database server's current date and time. The workstation clock is not
// changed on Linux (that is the system's job); the time is only reported.
QDateTime SQL_AcertaRelogio();

// --- error log and debug aid --------------------------------------------------------

// Path of sql.err in the temporary folder.
QString SQL_ArquivoErro();
// Writes the statement (and its parameters) to sql.err.
void SQL_GravaErro(const QString &sql, const ParametrosSql &params = {}, const QString &erro = QString());
// Shows the statement through the message sink when DEBUG is "TRUE" and user 1 is logged in.
void SQL_MostraDebug(const QString &sql, const ParametrosSql &params = {});
// The text SQL_Consulta really runs.
QString SQL_Normaliza(const QString &sql);
