/*
 * Stores the print records of a batch. Campos is the single list of names and widths: Acrescentar
 * builds each record from it, and Texto reads a value back by the same name.
 */
#include "bank_slips/BolImpressao.h"

const QList<TBolCampoImpressao> &TBolDadosImpressao::Campos()
{
    static const QList<TBolCampoImpressao> campos = {
        {"NumeroBanco", 10},      {"ImagemBanco", 10},       {"LocalPagamento", 250}, {"DataVencimento", 10},
        {"Referencia", 20},       {"NomeCedente", 250},      {"CpfCnpjCedente", 20},  {"CodigoCedente", 20},
        {"EnderecoCedente", 250}, {"NumeroDocumento", 250},  {"DataDocumento", 10},   {"EspecieDoc", 10},
        {"DataProcessamento", 10}, {"Aceite", 1},            {"NossoNumero", 20},     {"UsoDoBanco", 20},
        {"Carteira", 20},         {"VariacaoCarteira", 20},  {"Quantidade", 10},      {"ValorMoeda", 20},
        {"ValorDocumento", 20},   {"Instrucoes", 1000},      {"Desconto", 20},        {"MoraMulta", 20},
        {"NomeSacado", 250},      {"CpfCnpjSacado", 30},     {"EnderecoSacado", 250}, {"CidadeSacado", 250},
        {"SacadorAvalista", 250}, {"CodigoBaixa", 20},       {"LinhaDigitavel", 100}, {"ID", 1000},
    };
    return campos;
}

QString TBolDadosImpressao::Texto(int registro, const QString &campo) const
{
    // `registro` must be from 0 to Quantidade() - 1; only the field name may be unknown.
    return m_registros.at(registro).textos.value(campo);
}

void TBolDadosImpressao::Acrescentar(const QHash<QString, QString> &valores, const QImage &codigoBarra)
{
    Registro r;
    // Walks the field list, not `valores`: a name outside the list is dropped, and a listed one
    // without a value is stored empty. A 12-character DataDocumento keeps its first 10.
    for (const TBolCampoImpressao &c : Campos()) {
        const QString nome = QString::fromLatin1(c.nome);
        r.textos.insert(nome, valores.value(nome).left(c.tamanho));
    }
    r.codigoBarra = codigoBarra;
    m_registros.append(std::move(r));
}
