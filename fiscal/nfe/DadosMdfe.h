// The MDF-e register's statements: the manifest (fc_mdfe) and what it
// carries (notes, manual keys, drivers, loading cities, route states), the
// vehicle and the notes it can take.
#pragma once

#include "frame/db/Sql.h"
#include <QString>

// The notes' statement up to its WHERE: number, key, total, weights,
// situation, the customer's city and state, the items' weight (PESOITENS).
QString mdfe_NotaComCidade();

// The manifest.
void mdfe_Abre(int codigo, TQuery &q);
// The manifest's notes with the customer's city and the items' weight, by number.
void mdfe_Notas(int codigo, TQuery &n);
// The keys typed by hand, with their city.
void mdfe_ChavesManuais(int codigo, TQuery &k);
// The manifest's drivers.
void mdfe_Condutores(int codigo, TQuery &d);
// The manifest's loading cities.
void mdfe_Carregamentos(int codigo, TQuery &l);
// The states of the manifest's route.
void mdfe_Percursos(int codigo, TQuery &u);
// The branch's authorised note of the number; the rows found.
int mdfe_NotaAutorizada(const QString &numero, TQuery &q);
// The branch's notes the condition `documentos` (bound by `p`) selects, by number.
void mdfe_NotasDosDocumentos(const QString &documentos, const ParametrosSql &p, TQuery &q);
// The vehicle; the rows found.
int mdfe_Veiculo(int codigo, TQuery &q);
// The driver's name; the rows found.
int mdfe_NomeDoCondutor(const QString &codigo, TQuery &q);
// The manifest's position (blank until transmitted).
void mdfe_Posicao(int codigo, TQuery &s);
// One driver of the manifest.
void mdfe_IncluiCondutor(int codigo, int cliente);
// One loading city.
void mdfe_IncluiCarregamento(int codigo, int cidade);
// One key typed by hand, with its unloading city.
void mdfe_IncluiChaveManual(int codigo, int cidade, const QString &chave);
// One note of the manifest.
void mdfe_IncluiNota(int codigo, int nota);
// One state of the route.
void mdfe_IncluiPercurso(int codigo, const QString &uf);
// Removes the manifest with what it carries, so that the save writes it
// again under the same code.
void mdfe_ExcluiParaRegravar(int codigo);
