/*
 * Walks the person register and then the product register row by row and turns each broken rule
 * into a finding in one shared list. Both passes only read, and they report through a small
 * collector that fixes the table and record for the row at hand. The finished list can then be
 * handed to the writer, which stores it in a temporary table whose column widths the cuts made
 * here must fit.
 */
#include "fiscal/escrituracao/ObrigacoesCadastro.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/TemporariaNumerada.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

namespace {

// Stands in the VALOR column when a field is blank, so that the finding does not show an empty
// cell.
const QString kVazio = QStringLiteral("Campo VAZIO");
const QString kObrigatorio = QStringLiteral("Campo obrigatório");

// Function object made anew for each row: the caller passes only field, value and rule. It keeps a
// reference to the list, so it must not outlive it.
class Coleta
{
public:
    Coleta(QList<tPendenciaCadastro> &lista, const QString &tabela, const QString &registro)
        : lista_(lista), tabela_(tabela), registro_(registro) {}
    void operator()(const QString &campo, const QString &valor, const QString &erro)
    {
        // The cut to 100 characters matches VALOR VARCHAR(100) in the temporary table; campo and
        // erro are not cut, so new labels and messages must stay within 30 and 200.
        lista_ << tPendenciaCadastro{tabela_, registro_, campo, valor.left(100), erro};
    }

private:
    QList<tPendenciaCadastro> &lista_;
    QString tabela_, registro_;
};

// Both bounds are allowed lengths: with 2 and 60, texts of 2 and of 60 characters pass, while 1
// and 61 are out.
bool foraDe(const QString &texto, int minimo, int maximo)
{
    const qsizetype n = texto.size();
    return n < minimo || n > maximo;
}

QString registro(const TQuery &q)
{
    // With the name cut to 50 and the dot, a code of up to 9 characters still fits REGISTRO
    // VARCHAR(60).
    return q.FieldByName(QStringLiteral("codigo")).AsString().trimmed() + u'.' +
           q.FieldByName(QStringLiteral("nome")).AsString().trimmed().left(50);
}

// Trimming here makes a field holding only spaces count as empty in every check that uses it.
QString campo(const TQuery &q, const char *nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); }

void verificaPessoas(QList<tPendenciaCadastro> &lista)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, cpfcgc, endereco, bairro, municipio, fone1, cep FROM cliente WHERE codigo <> 999999 "
                                "ORDER BY codigo"),
                 &q);
    for (q.First(); !q.Eof(); q.Next()) {
        Coleta achou(lista, QStringLiteral("CLIENTE"), registro(q));
        const QString cpf = campo(q, "cpfcgc");
        if (cpf.isEmpty()) achou(QStringLiteral("CPF/CNPJ"), kVazio, QStringLiteral("Campo obrigatório."));
        // The length is taken from what soNumero returns, but the finding shows the text as
        // stored. This test does not hang on the one above, so a blank CPF/CNPJ gives two
        // findings, as a blank name does below.
        const qsizetype digitos = soNumero(cpf).size();
        if (digitos != 11 && digitos != 14)
            achou(QStringLiteral("CPF/CNPJ"), cpf, QStringLiteral("O campo de CPF ou CNPJ devem ter 11 ou 14 caracteres respectivamente."));
        const QString nome = campo(q, "nome");
        if (nome.isEmpty()) achou(QStringLiteral("NOME"), kVazio, QStringLiteral("Campo obrigatório."));
        if (foraDe(nome, 2, 60)) achou(QStringLiteral("RAZÃO SOCIAL"), nome, QStringLiteral("A Razão Social deve ter de 2 a 60 caracteres."));
        const QString endereco = campo(q, "endereco");
        // From here on the length rule is an else branch, so a blank address or district gives one
        // finding only.
        if (endereco.isEmpty()) achou(QStringLiteral("ENDERECO"), kVazio, kObrigatorio);
        else if (foraDe(endereco, 2, 60))
            achou(QStringLiteral("ENDEREÇO"), endereco, QStringLiteral("O Endereço deve ter de 2 a 60 caracteres."));
        const QString bairro = campo(q, "bairro");
        if (bairro.isEmpty()) achou(QStringLiteral("BAIRRO"), kVazio, kObrigatorio);
        else if (foraDe(bairro, 2, 60)) achou(QStringLiteral("BAIRRO"), bairro, QStringLiteral("O Bairro deve ter de 2 a 60 caracteres."));
        // The city is a numeric code, and 0 counts as not filled in.
        if (q.FieldByName(QStringLiteral("municipio")).AsInteger() == 0) achou(QStringLiteral("CIDADE"), kVazio, kObrigatorio);
        const QString fone = campo(q, "fone1");
        // The telephone is optional: a blank one gives no finding, and only a filled one is
        // measured.
        if (!fone.isEmpty() && foraDe(soNumero(fone), 6, 14))
            achou(QStringLiteral("TELEFONE"), fone, QStringLiteral("O Telefone deve ter de 6 a 14 dígitos."));
        if (campo(q, "cep").isEmpty()) achou(QStringLiteral("CEP"), kVazio, kObrigatorio);
    }
}

void verificaProdutos(QList<tPendenciaCadastro> &lista)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.codncm, e.codcest, e.icms_sai FROM %1 e WHERE e.situacao = 'A' AND "
                                "e.tipo IN ('00', '04') ORDER BY e.codigo")
                     .arg(SQL_TabelaEstoque().trimmed()),
                 &q);
    for (q.First(); !q.Eof(); q.Next()) {
        Coleta achou(lista, QStringLiteral("PRODUTO"), registro(q));
        if (campo(q, "nome").isEmpty()) achou(QStringLiteral("NOME"), kVazio, kObrigatorio);
        if (campo(q, "un").isEmpty()) achou(QStringLiteral("UN"), kVazio, kObrigatorio);
        const QString ncm = campo(q, "codncm");
        if (ncm.isEmpty()) achou(QStringLiteral("NCM"), kVazio, kObrigatorio);
        else if (ncm.size() != 8) achou(QStringLiteral("NCM"), ncm, QStringLiteral("NCM não possui 8 caracteres"));
        // The CEST is asked only of products whose icms_sai is "F". As this skips the rest of the
        // loop body, a check meant for all products must go above it.
        if (campo(q, "icms_sai") != QLatin1String("F")) continue;
        const QString cest = campo(q, "codcest");
        if (cest.isEmpty()) achou(QStringLiteral("CEST"), kVazio, QStringLiteral("Campo obrigatório para produtos com ST"));
        else if (cest.size() != 7) achou(QStringLiteral("CEST"), cest, QStringLiteral("CEST não contém 7 caracteres"));
    }
}

}  // namespace

QList<tPendenciaCadastro> VerificaPendenciasCadastro()
{
    QList<tPendenciaCadastro> lista;
    MsgStatus(QStringLiteral("Verificando clientes..."));
    verificaPessoas(lista);
    MsgStatus(QStringLiteral("Verificando produtos..."));
    verificaProdutos(lista);
    return lista;
}

QString GravaPendenciasCadastro(const QList<tPendenciaCadastro> &pendencias)
{
    // The lambda turns one finding and its sequence number into the bound values; its six names
    // must match the placeholders of the INSERT, whose %1 is left open here.
    return GravaTemporariaNumerada(
        QStringLiteral("pObrFisco"),
        QStringLiteral("SEQ INTEGER, TABELA VARCHAR(30), REGISTRO VARCHAR(60), CAMPO VARCHAR(30), VALOR VARCHAR(100), ERRO VARCHAR(200)"),
        QStringLiteral("INSERT INTO %1 (seq, tabela, registro, campo, valor, erro) VALUES (:s, :t, :r, :c, :v, :e)"), pendencias,
        [](int seq, const tPendenciaCadastro &p) {
            return ParametrosSql{{QStringLiteral("s"), seq},        {QStringLiteral("t"), p.tabela},
                                 {QStringLiteral("r"), p.registro}, {QStringLiteral("c"), p.campo},
                                 {QStringLiteral("v"), p.valor},    {QStringLiteral("e"), p.erro}};
        });
}
