#include "sales/analises/FiltroAnaliseTela.h"

#include "frame/db/Dados.h"
#include "frame/lookup/Browser.h"

#include <QLabel>
#include <QLineEdit>

void ProcuraFiltroAnalise(const QString &filtro, QLineEdit *codigo, QLabel *nome)
{
    QString modelo, restricao;
    if (filtro == u"Cliente") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT resp FROM venda)) ");
    } else if (filtro == u"Fornecedor") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT fornec FROM estoque)) ");
    } else if (filtro == u"Fabricante") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT fabric FROM estoque)) ");
    } else if (filtro == u"Representante") {
        modelo = QStringLiteral("tPessoa");
        restricao = QStringLiteral(" WHERE (cliente.codigo IN (SELECT DISTINCT reptante FROM at_pedido)) ");
    } else if (filtro == u"Grupo") {
        modelo = QStringLiteral("tGrupo");
    } else if (filtro == u"Subgrupo") {
        modelo = QStringLiteral("tSubgrupo");
    } else if (filtro == u"Vendedor") {
        modelo = QStringLiteral("tFunario");
    } else if (filtro == u"Cidade") {
        modelo = QStringLiteral("tCidades");
    } else if (filtro == u"Artigo") {
        modelo = QStringLiteral("tArtigo");
    } else if (filtro == u"Linha") {
        modelo = QStringLiteral("tLinha");
    } else if (filtro == u"Coleção") {
        modelo = QStringLiteral("tColecao");
    }
    TTabela *m = modelo.isEmpty() ? nullptr : Dados().Modelo(modelo);
    if (!m) return;
    RestricaoConsulta r(restricao);
    SQL_Browser(*m, codigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {codigo, nome});
}
